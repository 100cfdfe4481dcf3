/*
 * Holds the fixed colour table of wallets and maps any stored colour number, negative ones
 * included, to one of its entries.
 */
#include "features/wallets/wallet_palette.h"

namespace tallyn {

const std::array<WalletColor, 8> &walletPalette()
{
    static constexpr std::array<WalletColor, 8> palette {{
        {0x1D4ED8, 0x0B1B3F},
        {0x0F766E, 0x134E4A},
        {0x4F46E5, 0x312E81},
        {0xB45309, 0x78350F},
        {0xBE185D, 0x831843},
        {0x6D28D9, 0x4C1D95},
        {0x15803D, 0x14532D},
        {0x475569, 0x1E293B},
    }};
    return palette;
}

int walletColorIndex(qint64 color)
{
    const auto size = qint64(walletPalette().size());
    // % keeps the sign of the dividend: -9 gives -1, and adding 8 makes 7. The second % brings 3 +
    // 8 back to 3.
    return int(((color % size) + size) % size);
}

const WalletColor &walletColor(qint64 color)
{
    return walletPalette()[size_t(walletColorIndex(color))];
}

} // namespace tallyn
