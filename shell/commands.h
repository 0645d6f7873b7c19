// The main window's remaining commands, shared by every front end.
#pragma once

inline constexpr char helpfilename[] = "KELVAtro.hlp";

void FormCreate();
void Button2Click();  // Clear
void Button3Click();  // Quit
void Exit1Click();
void Hekp1Click();
void N1Click();
