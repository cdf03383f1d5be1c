#include <map>
#include <string>
#include <vector>

#include "ShippedScenario.h"

// The shipped scenario sets off a digital and a clock time bomb and a grenade on the gameplay
// screen, reloads each, and plays a grenade and a time bomb in the bomb module.
TEST(BombsScenario, EachBombTicksOrFizzesBlastsOnceAndComesBackReady) {
    std::map<std::string, int> heard;
    std::vector<std::string> prints;
    std::vector<std::string> scenes;
    std::map<long, int> vibrations;
    std::vector<std::string> reloads;
    int blastEffects = 0;
    int unlockAds = 0;
    for (const auto& e : RunShippedScenario("bombs.txt")) {
        const std::string event = e["event"];
        if (event == "sound.play" && e["object"].get<std::string>().starts_with("BombSounds/")) {
            ++heard[e["clip"]];
        } else if (event == "print") {
            prints.push_back(e["value"].dump());
        } else if (event == "scene.load") {
            scenes.push_back(e["name"]);
        } else if (event == "vibrate") {
            ++vibrations[e["ms"].get<long>()];
        } else if (event == "ads.interstitial" &&
                   e["placement"].get<std::string>().starts_with("Reload")) {
            // The reload buttons' own; the menu cards and the ad manager's idle timer ask for
            // theirs too.
            reloads.push_back(e["placement"]);
        } else if (event == "particles.play") {
            ++blastEffects;
        } else if (event == "ads.rewarded") {
            unlockAds += e["placement"] == "UnlockBomb" ? 1 : 0;
        }
    }
    // Each time bomb set to five seconds ticks five times with its own click.
    EXPECT_EQ(heard["c4_tick"], 5);
    EXPECT_EQ(heard["alarm_clock_tick"], 5);
    EXPECT_EQ(heard["dynamite_tick"], 5);
    // The frag grenade was pressed twice and pulled once.
    EXPECT_EQ(heard["frag_pin"], 1);
    EXPECT_EQ(heard["baseball_pin"], 1);
    for (const char* blast :
         {"c4_blast", "alarm_clock_blast", "frag_blast", "baseball_blast", "dynamite_blast"}) {
        EXPECT_EQ(heard[blast], 1) << blast;
    }
    EXPECT_EQ(blastEffects, 5);
    EXPECT_EQ(vibrations[50], 15) << "one medium vibration a tick";
    EXPECT_EQ(vibrations[100], 2) << "one heavy vibration a grenade's blast, none a time bomb's";
    EXPECT_EQ(vibrations.size(), 2u) << "no other vibration";
    EXPECT_EQ(heard["reload"], 5) << "every blast offers its reload";
    EXPECT_EQ(reloads, (std::vector<std::string>{"ReloadTimeBomb", "ReloadTimeBomb", "ReloadBomb",
                                                 "ReloadBomb", "ReloadTimeBomb"}));
    EXPECT_EQ(unlockAds, 1) << "the baseball grenade is locked";
    EXPECT_EQ(scenes.back(), "BombModule");
    ASSERT_EQ(prints.size(), 13u);
    EXPECT_EQ(std::vector<std::string>(prints.begin(), prints.begin() + 5),
              (std::vector<std::string>{"\"00:\"", "\"05\"", "\"02\"", "false", "\"10\""}))
        << "the C4 charge's display, its blast and its reload";
    EXPECT_EQ(std::vector<std::string>(prints.begin() + 5, prints.begin() + 8),
              (std::vector<std::string>{"-30.0", "-12.0", "-60.0"}))
        << "the alarm clock's needle";
    EXPECT_EQ(prints[9], "[-1.2400000095367432,1.4500000476837158,0.0]") << "the pin back in";
    EXPECT_EQ(prints[10], "false");
    EXPECT_EQ(std::vector<std::string>(prints.begin() + 11, prints.end()),
              (std::vector<std::string>{"true", "false"}))
        << "muted and back";
}
