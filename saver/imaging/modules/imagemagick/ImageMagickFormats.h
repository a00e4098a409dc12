#pragma once

// The extensions the ImageMagick module reads. The program needs them also when the
// module is absent, to tell which files the module would open.
inline constexpr char kImageMagickFormatList[] =
    "*.CUT;*.MAT;*.PIX;*.PWP;*.RLA;*.TTF;*.JBG;*.JBIG;*.BIE;*.PCD;*.AVS;*.CIN;*.DOT;*.DPX;*.FITS;"
    "*.FPX;*.HDF;*.MIFF;*.MTV;*.PALM;*.PCL;*.PICT;*.SGI;*.SUN;*.SVG;*.VICAR;*.VIFF;*.XBM;*.XCF;*.XPM;";
