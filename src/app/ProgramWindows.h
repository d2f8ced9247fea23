#pragma once
// The program's dialog windows: each made once, on its first use.

class TFVostrelanteFirmWare;

// Registers every dialog window with `main` under its form name, to be made there as its child when first asked for.
void Create_Program_Windows(TFVostrelanteFirmWare& main);
