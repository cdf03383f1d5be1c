/*
 * Checks how the codec for a vector of bools reads JSON, writes it back and copies it, and how it
 * turns down input of the wrong shape. The context passed in resolves no object and throws for
 * assets, since flags refer to neither.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldCodec.h"

namespace {

class NoReferences : public engine::FieldContext {
public:
    engine::GameObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const engine::Asset> ResolveAsset(const std::string&,
                                                      engine::AssetKind) override {
        throw engine::FieldError("no assets here");
    }
};

using Flags = engine::FieldCodec<std::vector<bool>>;

}  // namespace

TEST(FlagList, ReadsWritesAndCopiesListsOfFlags) {
    NoReferences context;
    std::vector<bool> flags;
    Flags::Read(nlohmann::json::parse("[true, false, true]"), flags, context);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true}));
    nlohmann::json written;
    Flags::Write(flags, written);
    EXPECT_EQ(written, nlohmann::json::parse("[true, false, true]"));
    // Starts with a flag of its own, so the copy must replace both content and length: {false} has
    // to become {true, false, true}.
    std::vector<bool> copy{false};
    Flags::Copy(copy, flags, engine::CloneMap{});
    EXPECT_EQ(copy, flags);
}

TEST(FlagList, RefusesWhatIsNoListOfFlagsAndKeepsItsValue) {
    NoReferences context;
    std::vector<bool> flags{true};
    EXPECT_THROW(Flags::Read(nlohmann::json(true), flags, context), engine::FieldError);
    try {
        Flags::Read(nlohmann::json::parse("[true, 3]"), flags, context);
        ADD_FAILURE() << "a number taken for a flag";
    } catch (const engine::FieldError& e) {
        // Element 0 is a valid flag and element 1 is the number 3, so the message must point at
        // index 1.
        EXPECT_NE(std::string(e.what()).find("[1]"), std::string::npos) << e.what();
    }
    EXPECT_EQ(flags, std::vector<bool>{true});
}
