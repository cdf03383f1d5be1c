/*
 * Looks for one font file by name through an ordered list of folders and returns the first match.
 * Find builds the list with UsualFolders, searches it with FindIn and turns an empty result into
 * an exception that names the folders tried. Folder order is the priority, so a copy beside the
 * program wins over a user's or the system's.
 */
#include "app/FontLocator.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

namespace {

/// Font folders nest a little (truetype/dejavu); a deeper search would only cost start-up time.
constexpr int kSearchDepth = 3;

}  // namespace

std::vector<fs::path> FontLocator::UsualFolders() {
    std::vector<fs::path> folders;
    // SDL allocates this string, so it is copied into paths before SDL_free releases it; null just
    // leaves these two folders out.
    if (char* base = SDL_GetBasePath()) {
        folders.push_back(fs::path(base) / "fonts");
        folders.push_back(fs::path(base));
        SDL_free(base);
    }
    if (const char* home = std::getenv("HOME")) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
        folders.push_back(fs::path(home) / "Library/Fonts");
    }
    folders.push_back("/usr/share/fonts");
    folders.push_back("/usr/local/share/fonts");
    folders.push_back("/Library/Fonts");
    folders.push_back("/System/Library/Fonts");
    if (const char* windows = std::getenv("WINDIR")) {
        folders.push_back(fs::path(windows) / "Fonts");
    }
    return folders;
}

fs::path FontLocator::FindIn(const std::vector<fs::path>& folders, const std::string& fileName) {
    std::error_code ec;
    for (const fs::path& folder : folders) {
        if (fs::is_regular_file(folder / fileName, ec)) {
            return folder / fileName;
        }
        // A missing folder is normal here, as the list mixes several systems; the error_code
        // overloads keep it from throwing.
        if (!fs::is_directory(folder, ec)) {
            continue;
        }
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                            ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            // Entries directly in the folder have depth 0, so with a limit of 3 folder/a/b/c/font
            // is found but folder/a/b/c/d/font is not.
            if (it.depth() >= kSearchDepth) {
                it.disable_recursion_pending();
            }
            if (it->path().filename() == fileName && it->is_regular_file(ec)) {
                return it->path();
            }
        }
    }
    return {};
}

fs::path FontLocator::Find() {
    const std::vector<fs::path> folders = UsualFolders();
    fs::path found = FindIn(folders, kFileName);
    if (!found.empty()) {
        return found;
    }
    std::string looked;
    for (const fs::path& folder : folders) {
        looked += (looked.empty() ? "" : ", ") + folder.string();
    }
    throw std::runtime_error(std::string("the font ") + kFileName + " was not found (looked in " +
                             looked + "); install DejaVu Sans (Debian: fonts-dejavu-core)");
}

}  // namespace app
