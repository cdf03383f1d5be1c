/*
 * Runs the whole program on faulty command lines and checks that it gives up early and leaves no
 * trace on disk. A table row holds the arguments and the text the error must contain, both written
 * with a placeholder for a folder that gets its name only at run time. The fixture makes that
 * folder and points the user's home and data variables inside it, so one snapshot before and one
 * after the run cover the places where output might land. The test fills in the placeholder, runs
 * the program and compares exit code, error text, standard output and snapshots.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "support/CaseNames.h"
#include "support/FolderSnapshot.h"
#include "support/ScopedEnv.h"

// Command lines a player or a script gets wrong: the program stops before anything runs with
// exit code 2 and one error line naming the flag or file and the reason, and writes nothing
// anywhere: no settings file, event log, sound file or picture, neither beside the run nor in
// the player's own data folder.

namespace {

namespace fs = std::filesystem;

// `error` needs to be only a part of the first error line, so a row may leave out wording that
// comes from the system.
struct BadFlagsCase {
    const char* name;
    // "DIR" in an argument stands for the run's own folder, which holds scenario.txt and an
    // empty folder "sub".
    std::vector<std::string> args;
    const char* error;  // what the error line says, "DIR" again for the folder
};

void PrintTo(const BadFlagsCase& c, std::ostream* out) {
    *out << c.name;
}

// Used on the arguments and on the expected error alike, so both name the same folder. More than
// one placeholder in a text is replaced, as in the row whose error names both the picture and its
// missing folder.
std::string InDir(std::string text, const fs::path& dir) {
    for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR", at)) {
        text.replace(at, 3, dir.string());
        // Continues behind the inserted path. If the path itself held "DIR", searching from its
        // start would replace it again and again without end.
        at += dir.string().size();
    }
    return text;
}

// The numbers lie clearly outside what is accepted: the long seed is above the 64-bit maximum of
// about 1.8e19, 1e400 is above the largest double of about 1.8e308, and 1e9 seconds is far past
// the 86400 of one day. "DIR/none" must never be created by the fixture, since several rows rely
// on its absence. In the last row a regular file stands where a folder would be needed.
const BadFlagsCase kCases[] = {
    {"unknown flag", {"--scenario", "DIR/scenario.txt", "--fly"}, R"(unknown argument "--fly")"},
    {"flag without its value",
     {"--scenario", "DIR/scenario.txt", "--prefs"},
     "--prefs needs a value"},
    {"negative seed",
     {"--scenario", "DIR/scenario.txt", "--seed", "-1"},
     R"(--seed takes a whole number, not "-1")"},
    {"seed past 64 bits",
     {"--scenario", "DIR/scenario.txt", "--seed", "99999999999999999999999"},
     R"(--seed takes a whole number, not "99999999999999999999999")"},
    {"no frames a second",
     {"--scenario", "DIR/scenario.txt", "--fps", "0"},
     R"(--fps takes a number from 1 to 1000, not "0")"},
    {"frames a second past a double",
     {"--scenario", "DIR/scenario.txt", "--fps", "1e400"},
     R"(--fps takes a number from 1 to 1000, not "1e400")"},
    {"stop time past a day",
     {"--scenario", "DIR/scenario.txt", "--stop-at", "1e9"},
     R"(--stop-at takes seconds from 0 to 86400, not "1e9")"},
    {"picture time without a picture",
     {"--scenario", "DIR/scenario.txt", "--at", "3"},
     "--at needs --screenshot"},
    {"settings file and memory settings",
     {"--scenario", "DIR/scenario.txt", "--prefs", "DIR/p.db", "--memory-prefs"},
     "--prefs and --memory-prefs exclude each other"},
    {"empty settings path",
     {"--scenario", "DIR/scenario.txt", "--prefs", ""},
     "--prefs takes the path of a settings file, not an empty one"},
    {"settings path that is a folder",
     {"--scenario", "DIR/scenario.txt", "--prefs", "DIR/sub"},
     "cannot use 'DIR/sub' for stored settings: it is a folder, not a regular file"},
    {"missing scenario",
     {"--scenario", "DIR/missing.txt", "--memory-prefs"},
     "cannot read the scenario DIR/missing.txt"},
    {"folder as the scenario",
     {"--scenario", "DIR/sub", "--memory-prefs"},
     "the scenario DIR/sub is a folder"},
    {"content folder without a build list",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--content", "DIR/sub"},
     R"(no file "build.json" in the content folder)"},
    {"sound file in a missing folder",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--audio-out", "DIR/none/run.wav"},
     "cannot write the sound file DIR/none/run.wav"},
    {"picture in a missing folder",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--screenshot", "DIR/none/shot.png"},
     "cannot write the screenshot DIR/none/shot.png: there is no folder DIR/none"},
    {"empty folder for the scenario's pictures",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--shots", ""},
     "--shots takes a value, not an empty one"},
    {"picture that is a folder",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--screenshot", "DIR/sub"},
     "cannot write the screenshot DIR/sub: it is a folder"},
    {"content folder that is not there",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--content", "DIR/none"},
     "DIR/none: at /: there is no such folder"},
    {"content folder that is a file",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--content", "DIR/scenario.txt"},
     "DIR/scenario.txt: at /: it is not a folder"},
    {"empty event log path",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--events", ""},
     "--events takes a value, not an empty one"},
    {"empty content path",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--content", ""},
     "--content takes a value, not an empty one"},
    {"empty scenario path",
     {"--scenario", "", "--memory-prefs"},
     "--scenario takes a value, not an empty one"},
    {"seed given twice",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--seed", "1", "--seed", "2"},
     "--seed is given twice"},
    {"settings file given twice",
     {"--scenario", "DIR/scenario.txt", "--prefs", "DIR/a.db", "--prefs", "DIR/b.db"},
     "--prefs is given twice"},
    {"switch given twice",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--memory-prefs"},
     "--memory-prefs is given twice"},
    {"event log that is a folder",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--events", "DIR/sub"},
     "cannot open the event log DIR/sub: it is a folder"},
    {"event log under a file",
     {"--scenario", "DIR/scenario.txt", "--memory-prefs", "--events", "DIR/scenario.txt/e.db"},
     "cannot open the event log DIR/scenario.txt/e.db"},
};

class BadFlags : public ::testing::TestWithParam<BadFlagsCase> {
protected:
    void SetUp() override {
        std::random_device seed;
        dir_ = fs::temp_directory_path() /
               ("prank-bad-flags-" + std::to_string(seed()) + std::to_string(seed()));
        // Serves the rows that pass a folder where a file is expected, and as a content folder
        // with no build list in it.
        fs::create_directories(dir_ / "sub");
        fs::create_directories(dir_ / "home");
        std::ofstream(dir_ / "scenario.txt") << "wait 1\n";
        // HOME exists as an empty folder, but the data folder below it is left uncreated, so even
        // making that folder would show up in the snapshot.
        home_.emplace("HOME", (dir_ / "home").string());
        data_.emplace("XDG_DATA_HOME", (dir_ / "home" / "data").string());
    }
    void TearDown() override {
        // Ends the environment overrides in reverse order of their creation, and before the folder
        // they point to is deleted.
        data_.reset();
        home_.reset();
        std::error_code ignored;
        // The error_code overload keeps a failed clean-up from throwing and turning into a test
        // failure.
        fs::remove_all(dir_, ignored);
    }

    fs::path dir_;

private:
    // Optional because the values depend on `dir_`, which is known only in SetUp, and because
    // TearDown has to end them before the members are destroyed.
    std::optional<ScopedEnv> home_;
    std::optional<ScopedEnv> data_;
};

}  // namespace

TEST_P(BadFlags, StopBeforeTheRunWithOneLineAndWriteNothing) {
    const BadFlagsCase& c = GetParam();
    std::vector<std::string> args;
    for (const std::string& arg : c.args) {
        args.push_back(InDir(arg, dir_));
    }
    // Must come after the fixture has written its own files and before the run. It takes in the
    // whole folder, home included.
    const FolderSnapshot before(dir_);

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunProgram(args, out, err), 2);

    const std::string error = err.str();
    // With no line break in the text, find gives npos and substr returns all of it, so the checks
    // below still work.
    const std::string firstLine = error.substr(0, error.find('\n'));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(firstLine.rfind("error: ", 0), 0u) << error;
    EXPECT_NE(firstLine.find(InDir(c.error, dir_)), std::string::npos)
        << "wanted: " << InDir(c.error, dir_) << "\nin: " << firstLine;
    // Counts "error: " anywhere in the output, not just at line starts, so a second message tacked
    // on to the first line fails as well. A usage text printed afterwards must not contain it
    // either.
    std::size_t errorLines = 0;
    for (std::size_t at = error.find("error: "); at != std::string::npos;
         at = error.find("error: ", at + 1)) {
        ++errorLines;
    }
    EXPECT_EQ(errorLines, 1u) << "one error line (then at most the usage): " << error;
    EXPECT_EQ(out.str(), "") << "nothing ran";
    // Kept in a variable so that a mismatch can print both states of the folder.
    const FolderSnapshot after(dir_);
    EXPECT_TRUE(after == before) << "before:\n" << before.Text() << "after:\n" << after.Text();
}

// Makes one test of each table row, so a failure points to a single command line.
INSTANTIATE_TEST_SUITE_P(Table, BadFlags, ::testing::ValuesIn(kCases), NamedAsPrinted());
