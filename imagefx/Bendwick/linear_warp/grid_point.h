// GridPoint: one point of the linear warp engine's grid over the band: where it lies in the
// layer (dst, pixels), where it reads the source (u, v fractions; src, pixels) and the
// path's direction at its column.
#pragma once

struct GridPoint {
  double dirX = 0, dirY = 0;  // the path's derivative at the column: (Tx, −Ty)
  double u = 0;               // fraction along the used section, 0..1
  double v = 0;               // fraction across the band, 0..1
  double srcX = 0, srcY = 0;  // (W − 1) × u and (H − 1) × v, pixels of the source view
  double dstX = 0, dstY = 0;  // layer pixels
};
