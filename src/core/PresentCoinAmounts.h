#pragma once
// One reward of the present screen's weighted table: a plain coin amount and the larger amount paid
// for watching a rewarded advert.
namespace Mellop::Core {

struct PresentCoinAmounts {
    int coin = 0;
    int adCoin = 0;

    bool operator==(const PresentCoinAmounts&) const = default;
};

}  // namespace Mellop::Core
