#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/HeadlessRun.h"

/// Runs one of the scenarios shipped under content/scenarios headless and returns its trace
/// lines; the run must end well.
inline std::vector<nlohmann::json> RunShippedScenario(const std::string& name) {
    app::CommandLine line;
    line.scenario = std::string(PRANK_CONTENT_DIR) + "/scenarios/" + name;
    line.memoryPrefs = true;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::RunHeadless(line, out, err), 0) << err.str();
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    std::string text;
    while (std::getline(in, text)) {
        lines.push_back(nlohmann::json::parse(text));
    }
    return lines;
}
