// WaylandDisplay.h: the Wayland side of the backend's display: the end of the program when the
// compositor goes away.
#pragma once

// Watches SDL's events for the program's Wayland display and for SDL's word that its connection
// broke; Wayland only.
void WatchWaylandDisplay();
// Once the Wayland connection has broken (the compositor went away), says so on standard error and
// ends the program with exit code 1, as Xlib ends it when the X server goes away; otherwise does
// nothing. Called before each pump of SDL's events.
void EndIfWaylandDisplayLost();
