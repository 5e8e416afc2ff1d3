#pragma once
// The script commands that change a scripted widget's numeric properties, at once or over time:
// "set", "change", "propel", "oscillate", "stop-oscillation", "stop-oscillations", "clamp",
// "stop-clamp", "stop-clamps", "stop", "move", "arc", "rotate", "spin", "rotation-axis",
// "set-center" and "flip". Each acts on the DynamicWidget named by the command's "id" and lets
// the script go on; a target that is not a DynamicWidget is left to the widget commands.
//
// Value lists ("property", "value", "start", "end", "offset", "velocity", "amplitude", "min",
// "max", "align") are matched to the properties by index; a list shorter than the property list
// lends its last item to the properties beyond it. A property name the widget does not know is
// skipped, and its items with it.
//
// Guards against numbers that would stand a push or a swing on a division by zero:
// - "propel" with a "curve-speed" that is not positive, or so small that a velocity divided by
//   it is no longer a finite number, takes the default speed (0.01); when even that cannot
//   carry the velocities, the push is not made.
// - "oscillate" with a "rate" (period) that is not positive takes the default period (200).
void RegisterPropertyCommands();
