#pragma once
// The selected route in the debug log, so that a drive can be followed without a screen: "RouteSelect
// type %d length %d time %d links %d" of the route just selected. Every selection of the main
// window writes it (at once, from the route choice, by its time-out).

void LogSelectedRoute();
