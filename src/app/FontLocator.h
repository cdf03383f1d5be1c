#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace app {

/// Finds the game's typeface, DejaVu Sans Bold, among the usual font folders of the system
/// and beside the program (where a phone build bundles it).
class FontLocator {
public:
    static constexpr const char* kFileName = "DejaVuSans-Bold.ttf";

    /// The font file. Throws std::runtime_error saying where it looked and how to get it.
    static std::filesystem::path Find();
    /// The first folder of `folders` (searched a few levels deep) that holds `fileName`.
    static std::filesystem::path FindIn(const std::vector<std::filesystem::path>& folders,
                                        const std::string& fileName);
    static std::vector<std::filesystem::path> UsualFolders();
};

}  // namespace app
