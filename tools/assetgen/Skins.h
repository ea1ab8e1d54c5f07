// Skins.h: painters of the two characters' skins on the shared skin layout.
#pragma once

class CImage;

// The soldier: a helmeted face, camouflage fatigues, a grey armour vest, gloves and boots.
CImage PaintSoldierSkin(int width, int height);
// The brute: mottled green hide, a tusked face, leather straps and wraps, iron plates and studs.
CImage PaintBruteSkin(int width, int height);
