#pragma once
// The script commands that change how a scripted widget is drawn: fades and opacity waves
// ("fade", "fade-out", "fade-in-out", "flicker", "fade-alpha"), "blend", "cull", "tesselate",
// "shader", "set-shader-constant", "circle", "flash", frames and masks ("cycle", "cycle-mask",
// "set-frame", "fade-to-frame", "set-mask-frame", "mask-rect", "set-mask"), "bob", "sway",
// scale effects ("scale", "expand", "zoom", "scale-in-out"), "recursive", "clip", "shear",
// "time", "attach", "replace" and "cache". Each acts on the DynamicWidget named by the
// command's "id" and lets the script go on; a target that is not a DynamicWidget is left to
// the widget commands.
//
// - "flicker" without a positive "speed" (its period) is skipped: a noise wave that never moves
//   is no flicker.
// - "set-shader-constant" with "float-ptr" binds the constant to a live-value handle; while the
//   handle reads nothing the constant keeps the last value read (0 before any).
// - "attach" moves the widget under the widget named by "to" (or the button named by
//   "to-button") where it stays on screen; with no such widget, or one inside the widget's own
//   subtree, the widget stays where it is. A widget that runs a script of its own keeps its
//   place in it.
void RegisterEffectCommands();
