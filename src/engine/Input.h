#pragma once

#include <functional>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
};

/// What the player's hands did, as seen by one frame. Screen positions are pixels with the
/// origin at the bottom-left corner. The accelerometer is in units of g: about (0, -1, 0) when
/// the phone stands upright at rest.
///
/// The frontend, the runner and tests feed events at any time; the world's frame start latches
/// them. A press that goes down and up between two frames counts as both down and up on the
/// frame that sees it.
///
/// A press belongs to the scene it began in. One under way when a scene loads (held, or fed
/// and not yet latched) is no press in the new scene: it reads there as no finger at all, its
/// release included, so a tap that picked something on one screen never lands on the next.
/// The finger's next press is an ordinary one.
///
/// While something covers the whole game (a full-screen ad, as the cover query answers), the
/// game feels none of it: the press under way and every press made meanwhile read as no finger
/// at all, as after a scene load, and the accelerometer reads the phone at rest. What the phone
/// is fed meanwhile is still kept, so a tilt held on reads again once the cover has gone.
class Input {
public:
    // ---- what components read ----
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && down_; }
    bool GetMouseButton(int button = 0) const { return button == 0 && held_; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && up_; }
    Vector2 mousePosition() const { return position_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    Vector3 acceleration() const { return acceleration_; }
    /// True while the primary pointer is over UI (a graphic that takes the pointer, or a
    /// control drawn in the world), and for the whole of a press that went down over UI, on
    /// every frame from its down to its up wherever the finger goes meanwhile: a touch that
    /// began on a control works that control, never the scene behind it.
    bool IsPointerOverUI() const;

    // ---- what the frontend, the runner and tests feed ----
    void FeedPointerDown(Vector2 screen);
    void FeedPointerMove(Vector2 screen);
    void FeedPointerUp(Vector2 screen);
    void FeedAcceleration(Vector3 g) { pendingAcceleration_ = g; }
    /// Installed by the UI system: does a control sit under this screen point?
    void SetOverUiQuery(std::function<bool(Vector2)> query) { overUi_ = std::move(query); }
    /// Installed by whatever can cover the game: is it covered now?
    void SetCoveredQuery(std::function<bool()> query) { covered_ = std::move(query); }

    /// Latches the fed events into this frame's state (the world's first phase).
    void BeginFrame();
    /// Told by the world once a scene has loaded: the press under way, if any, stays behind.
    void SceneLoaded();

private:
    enum class EventKind { Down, Move, Up };
    struct Event {
        EventKind kind;
        Vector2 position;
    };

    std::vector<Event> pending_;
    Vector3 pendingAcceleration_{0, -1, 0};
    std::function<bool(Vector2)> overUi_;
    std::function<bool()> covered_;

    bool down_ = false;
    bool held_ = false;
    bool up_ = false;
    bool pointerIsDown_ = false;     // across frames
    bool pressIsStale_ = false;      // the press under way began before the last scene load
    std::size_t staleEvents_ = 0;    // pending events fed before the last scene load
    bool pressBeganOverUi_ = false;  // the press under way, as the screen stood when it began
    Vector2 position_;
    Vector2 lastPosition_;
    std::vector<Touch> touches_;
    Vector3 acceleration_{0, -1, 0};
};

}  // namespace engine
