#pragma once
// Makes the menu screen of one id for the main window's menu table. The program's entry alone
// knows every menu class; it hands this function to the application object.

class IMenuScreen;

// Null for an id whose screen is not part of the program.
IMenuScreen* CreateMenuScreen(int id);
