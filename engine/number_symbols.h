#pragma once
// The symbols with which a culture writes numbers; the defaults are the invariant culture's.

#include <string>

namespace Engine {

struct NumberSymbols {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string minusSign = "-";
    std::string plusSign = "+";
    std::string nanSymbol = "NaN";
    std::string infinitySymbol = "Infinity";
    int groupSize = 3;           // digits in the group next to the decimal separator
    int secondaryGroupSize = 3;  // digits in each group further left
};

}  // namespace Engine
