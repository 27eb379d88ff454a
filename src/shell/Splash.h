#pragma once
// The start-up splash window: centred, on top, closing itself after 3 seconds.
class QSplashScreen;

// Shows it; it frees itself when it closes.
QSplashScreen* MostrarPresentacion();
