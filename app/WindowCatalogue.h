// Fills the window registry: which business window each menu item and panel
// button opens. Each part of the program adds its windows here, one line each.
#pragma once

void RegisterWindows();
