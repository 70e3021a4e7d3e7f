#pragma once
// A paid impression or purchase, as the analytics providers report revenue.

#include <string>

#include "engine/date_time.h"
#include "engine/decimal.h"
#include "engine/value.h"
#include "framework/net/currency.h"

namespace Vorn::Analytics {

class PurchaseData {
public:
    class ItemData {
    public:
        // For an ad impression the ad unit id.
        std::string id;
        // For an ad impression "REWARDED", "INTERSTITIAL" or "BANNER".
        std::string name;
        // "Advertisement" or "In-App Purchase".
        std::string category;
        Engine::ValueMap parameters;

        // "ItemData - id: …, name: …, category: … parameters: k=v, …"
        std::string ToString() const;
    };

    std::string id;
    std::string buyer;
    std::string beneficiary;
    std::string seller;
    std::string referrer;
    Engine::Decimal revenue;
    Engine::Decimal income;
    // The currency of `revenue` and `income`; none until the record is filled.
    const Currency* currency = nullptr;
    Engine::DateTime date;
    ItemData item;

    // `revenue` itself in US dollars, otherwise converted to them; a record without a
    // currency has no revenue to convert and gives 0.
    Engine::Decimal revenueUSD() const;
    // "PurchaseData - id: …, buyer: …, …, item: ItemData - …"
    std::string ToString() const;
};

}  // namespace Vorn::Analytics
