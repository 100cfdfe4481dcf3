#pragma once

#include <QtGlobal>

#include <array>

namespace tallyn {

// One colour of the wallet palette, each as opaque 0xRRGGBB: the solid colour
// that stands for the wallet (badge, highlight, check mark) and the dark one
// its swatch fades to.
struct WalletColor {
    quint32 solid;
    quint32 dark;
};

// The eight colours a wallet's colour number chooses from, in order.
const std::array<WalletColor, 8> &walletPalette();

// The palette entry of a stored colour number: the number modulo 8, never
// negative (13 gives 5, -1 gives 7).
int walletColorIndex(qint64 color);
const WalletColor &walletColor(qint64 color);

} // namespace tallyn
