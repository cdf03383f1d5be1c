#pragma once

#include <string>

namespace app::web {

/// What the host asks of the page around it (page/pre.js): the browser's own services, each
/// answering what the browser offers. Only the browser host calls these.

/// Starts the phone's motor; false where the browser has no vibration.
bool Vibrate(long milliseconds);
/// Switches a camera's torch; false while the page has no camera torch to switch (none yet,
/// refused, or none at all), so the host shows its own.
bool CameraTorch(bool lit);
/// Shows a toast as a page overlay, after those still on screen.
void ShowToast(const std::string& text, bool longDuration);
/// Keeps the screen awake while the page is seen (asked again when it comes back).
void KeepAwake();
/// A stored setting was written: it reaches the browser's storage within the next moments.
void SettingsWritten();
/// An event was written to the event log: it reaches the browser's storage in a while.
void EventsWritten();
/// The player left from the main menu.
void Leave();
/// The first picture is on the screen.
void FirstFrame();
/// The page's size in CSS pixels and its device pixel ratio.
void PageSize(int& width, int& height, double& pixelRatio);
/// Writes one line on the browser's console.
void ConsoleLine(const std::string& line);
/// Whether the page asked for frames stepped by hand (tests), not by the clock.
bool SteppedByHand();
/// Whether every trace line goes to the console as it comes.
bool TraceToConsole();
/// Whether the page has lasting storage (IndexedDB) for the stored settings.
bool HasStorage();

}  // namespace app::web
