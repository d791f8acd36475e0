#pragma once
// Whether a finger tapping the middle of a button would press it now: the
// button is active and interactable, no canvas group bars it, and the
// topmost UI under its centre is the button or a part of it (a screen or
// a fade over it takes the tap instead). Keys and the app's own pauses press
// buttons only this way, so they never do what a finger could not.
namespace tt {

class Button;

bool TapWouldReach(const Button& button);

}  // namespace tt
