#pragma once
// Marks what the window system library (Q7WindowSystem.so) exports. That library holds the process-wide
// state of the window layer once per process, however many plug-ins link the layer.
#define Q7_UI_EXPORT __attribute__((visibility("default")))
