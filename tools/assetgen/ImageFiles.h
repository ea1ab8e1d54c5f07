// ImageFiles.h: writers of the two image formats the program reads (TGA true colour, 8-bit PCX).
#pragma once

#include <string>

class CImage;

// Writes an uncompressed 24-bit TGA (type 2, bottom row first as the format stores it); false on a
// write error.
bool WriteTga(const CImage& image, const std::string& path);
// Reduces the image to 256 colours and writes a version 5 run-length PCX with its palette at the
// end; the image width must be even (one 8-bit plane, bytes per line = width). False on a write
// error.
bool WritePcx(const CImage& image, const std::string& path);
