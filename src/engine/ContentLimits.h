#pragma once

#include <cstddef>

// What content may hold. A real game's content stays far inside every limit here; a file that
// goes past one is a mistake or an attack, and is refused whole when the game starts, with the
// file, the place in it and the limit. Every check of content against a limit uses these.

namespace engine::limits {

/// A closed range of designer values.
struct Range {
    double least;
    double most;
};

// ---- scenes and prefabs ----
/// Objects inside objects, counted from a file's root.
constexpr int kDeepestNesting = 64;

// ---- vector art ----
/// A picture's width or height, in its own pixels.
constexpr double kWidestArt = 4096;
/// A picture's pixels per world unit.
constexpr Range kPixelsPerUnit{1, 10000};
/// Shapes in one picture.
constexpr std::size_t kMostShapes = 2000;
/// Points of one polygon.
constexpr std::size_t kMostPoints = 4096;
/// How far a shape's coordinates may lie from the picture, in its pixels.
constexpr double kFarthestCoordinate = 100000;

// ---- sound recipes ----
/// A recipe's length, in seconds.
constexpr double kLongestSound = 30;
/// Layers in one recipe (a crackle is made of a layer a pop).
constexpr std::size_t kMostLayers = 8192;
/// Oscillator and filter frequencies, in Hz: what the 48 kHz mix can carry.
constexpr Range kFrequency{1, 24000};

// ---- animation ----
/// A clip's length, in seconds.
constexpr double kLongestClip = 60;
/// Tracks in one clip, keyframes in one track, states in one animator.
constexpr std::size_t kMostTracks = 64;
constexpr std::size_t kMostKeyframes = 1024;
constexpr std::size_t kMostStates = 64;

// ---- designer values of the game's components ----
/// Rounds in a gun's magazine.
constexpr Range kMagazine{1, 1000};
/// How hard a gun kicks, as a multiple of a pistol's kick.
constexpr Range kRecoil{0, 10};
/// A gun's rate of automatic fire, in shots a minute.
constexpr Range kShotsPerMinute{1, 6000};
/// Half the height of a camera's view, in world units.
constexpr Range kCameraHalfHeight{0.01, 1000};
/// A text's font size, in the screen's pixels.
constexpr Range kFontSize{1, 500};
/// An item's place in the list of its kind (gun, time bomb, cigarette, ...).
constexpr Range kItemIndex{0, 999};

}  // namespace engine::limits
