/*
 * Checks what a copy made by Instantiate shares with its original. Described fields and child
 * objects are copied, references into the copied tree are turned to the copy's own objects, and
 * references out of it are kept. Components are recreated through the world's registry, so a type
 * must be added there before an object carrying it can be copied in full.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using engine::GameObject;
using engine::World;
using enginetest::Recorder;

TEST(Instantiate, CopiesTheSubtreeAndRemapsInternalReferences) {
    World world;
    world.registry().Add<Recorder>();
    std::vector<std::string> journal;
    GameObject& outside = world.CreateObject("Outside");
    GameObject& root = world.CreateObject("Gun");
    GameObject& muzzle = world.CreateObject("Muzzle", &root.transform());
    muzzle.transform().localPosition({1, 2, 0});
    muzzle.tag("Flash");
    Recorder& rootRec = root.AddComponent<Recorder>(journal, "root");
    Recorder& muzzleRec = muzzle.AddComponent<Recorder>(journal, "muzzle");
    // Points to an object and to a component inside the tree, then out of it, so each kind of
    // reference is followed through the copy.
    rootRec.other = &muzzle;
    rootRec.peer = &muzzleRec;
    rootRec.number = 42;
    muzzleRec.other = &outside;

    GameObject& copy = world.Instantiate(root);
    GameObject* copyMuzzle = &copy.transform().Find("Muzzle")->gameObject();
    auto* copyRoot = copy.GetComponent<Recorder>();
    auto* copyMuzzleRec = copyMuzzle->GetComponent<Recorder>();
    ASSERT_NE(copyRoot, nullptr);
    ASSERT_NE(copyMuzzleRec, nullptr);

    EXPECT_EQ(copyRoot->other.Get(), copyMuzzle);
    EXPECT_EQ(copyRoot->peer.Get(), copyMuzzleRec);
    EXPECT_EQ(copyMuzzleRec->other.Get(), &outside);  // outside the subtree: unchanged
    EXPECT_EQ(copyRoot->number, 42);
    EXPECT_EQ(copyRoot->label, "root");
    EXPECT_EQ(copyMuzzle->tag(), "Flash");
    EXPECT_EQ(copyMuzzle->transform().localPosition(), (engine::Vector3{1, 2, 0}));
    // The original is untouched.
    EXPECT_EQ(rootRec.other.Get(), &muzzle);
}

TEST(Instantiate, CopyWakesLikeAnyNewObjectAndLivesApart) {
    World world;
    world.registry().Add<Recorder>();
    std::vector<std::string> journal;
    GameObject& original = world.CreateObject("A");
    original.AddComponent<Recorder>(journal, "a");
    journal.clear();
    GameObject& copy = world.Instantiate(original);
    // The journal pointer is not a designer field, so the copy notes nothing: count objects.
    EXPECT_EQ(world.ObjectCount(), 2u);
    world.Destroy(original);
    // Destroyed objects go at the end of a frame, so the count drops from two to one only after
    // this step.
    world.Step(0.02);
    EXPECT_FALSE(copy.IsDestroyed());
    EXPECT_EQ(world.ObjectCount(), 1u);
}

TEST(Instantiate, InactiveOriginalGivesAnInactiveCopyThatWakesWhenActivated) {
    World world;
    world.registry().Add<Recorder>();
    GameObject& original = world.CreateObject("A");
    original.AddComponent<Recorder>();
    original.SetActive(false);
    GameObject& copy = world.Instantiate(original);
    EXPECT_FALSE(copy.activeSelf());
    // The copy has its own active flag; the original stays inactive.
    copy.SetActive(true);
    EXPECT_TRUE(copy.GetComponent<Recorder>()->isActiveAndEnabled());
}

TEST(Instantiate, UnregisteredComponentIsReportedAndSkipped) {
    World world;
    GameObject& original = world.CreateObject("A");
    // AddComponent works without the registry; only the copying needs it. The copy is still made,
    // but without this component, and the one error names the type.
    original.AddComponent<Recorder>();
    GameObject& copy = world.Instantiate(original);
    EXPECT_EQ(copy.GetComponent<Recorder>(), nullptr);
    ASSERT_EQ(world.log().Errors().size(), 1u);
    EXPECT_NE(world.log().Errors()[0].find("Recorder"), std::string::npos);
}
