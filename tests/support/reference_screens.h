// Screens of the 1899 design that more than one test expects, written from
// the description of the screens, not from the code.
#pragma once

#include <string>
#include <vector>

namespace quellor::testing_support {

// Rows 1 to 23 of the spectrum chart of range A: base 0, d 1000, m 5, the
// mode peaks at 54.8 and 128.2 KHz, the 55 KHz bar topped by a half block on
// row 6.
// clang-format off
inline const std::vector<std::string> ReferenceSpectrumChartRows{
    " 5000 ┼",
    "      │",
    "      │                                       LF Peak: f2 =   54.8 KHz",
    "      │                                                    (  3734 µV√Hz)",
    " 4000 ┼                                       HF Peak: f1 =  128.2 KHz",
    "      │         ▄                                          (  3424 µV√Hz)",
    "      │         █              ▄                k = .5934  (kc = .0557)",
    "      │        ▄█              █▄",
    " 3000 ┼        ███            ███",
    "      │        ███            ███▄",
    "      │        ███            ████",
    "      │       ████▄          ▄████▄",
    " 2000 ┼       █████          ██████▄",
    "      │      ▄█████          ███████▄",
    "      │      ███████        ▄█████████▄",
    "      │     ████████▄       ████████████▄",
    " 1000 ┼    ▄█████████       ███████████████▄▄▄",
    "      │   ████████████     ██████████████████████▄▄▄▄▄▄",
    "      │ ▄██████████████   ▄████████████████████████████████████▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
    "      │█████████████████▄▄███████████████████████████████████████████████████",
    "    0 └────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┼────┴────┤",
    "      0        50        100       150  KHz  200       250       300       350",
    "FOURIER SPECTRUM OF Vind     Max plotted value =   3732 µV√Hz at   55.0 KHz",
};
// clang-format on

}  // namespace quellor::testing_support
