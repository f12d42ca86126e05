#include "ModelLists.h"

#include "Resolutions.h"

namespace {

constexpr ModelList listOf(std::string_view names, int resolution) {
    return {names, resolution, kResolutions[static_cast<std::size_t>(resolution)].dotsPerMm};
}

} // namespace

// A name matches every list whose text holds it, and the later list wins; no name stands in
// the text of a list other than its own.
const std::array<ModelList, 4> &ModelLists() {
    static constexpr std::array<ModelList, 4> kLists{
        // 200 dpi
        listOf("TW-2204;TW-2204E;TW-2206;TW-2206E;TW-2306;TW-2306CT;TW-2408;TW-2408N;TW-2410;"
               "TW-2410N;TW-2610;TW-2610N;TW-2612;TWM-208;TWM-208B;TWM-308;TWM-308B;TWM-408;"
               "TWM-408WL;TWI-2408;TWI-2408R;TWI-2608;TWI-2608R;TWI-2808X;TWK-200;TWK-200C;"
               "TWK-210;TWK-210C;TWK-220;TWK-220Plus;TWS-204;TWS-204E;TWS-404;TWS-404EX",
               kResolution200),
        // 300 dpi
        listOf("TW-3204;TW-3204E;TW-3206;TW-3206E;TW-3306;TW-3306CT;TW-3412;TW-3412N;TW-3414;"
               "TW-3414N;TW-3614;TW-3614N;TW-3616E;TWM-312;TWM-312B;TWM-412;TWM-412B;TWM-512;"
               "TWM-512WL;TWI-3412;TWI-3412R;TWI-3612;TWI-3612R;TWI-3812X;TWK-300;TWK-300C;"
               "TWK-310;TWK-310C;TWK-320;TWK-320Plus;TWS-304;TWS-304E;TWS-504;TWS-504EX",
               kResolution300),
        // 600 dpi
        listOf("TW-6024;TW-6024N;TW-6124;TW-6124N;TW-6224;TW-6224C;TW-6424;TW-6424N;TW-6426;"
               "TW-6426N;TW-6624;TW-6624N;TW-6626;TWM-624;TWM-624B;TWM-724;TWM-724B;TWI-6424;"
               "TWI-6424R;TWI-6624;TWI-6624R;TWI-6824;TWI-6824R;TWK-600;TWK-600C;TWK-610;TWK-610C;"
               "TWK-620;TWK-620P;TWS-604;TWS-604E;TWS-804;TWS-804E;TWJ-602;TWJ-602X;TWJ-64",
               kResolution600),
        // a second 300-dpi series, with one empty entry
        listOf("TWR-314;TWR-314E;TWR-316;TWR-316E;TWR-324;TWR-324C;TWR-344;TWR-344N;TWR-3406;"
               "TWR-3406N;TWR-3604;;TWR-3604N;TWR-3606;TWR-318CX;TWL-304;TWL-304B;TWL-404;"
               "TWL-404B;TWL-504;TWL-504W;TWQ-312;TWQ-312R;TWQ-412;TWQ-412R;TWQ-512;TWQ-512R;"
               "TWQ-612;TWQ-612R;TWQ-812",
               kResolution300),
    };
    return kLists;
}

std::optional<ModelList> LastMatchingModelList(const std::string &modelName) {
    std::optional<ModelList> match;
    if (modelName.empty())
        return match;
    for (const ModelList &list : ModelLists()) {
        if (list.names.find(modelName) != std::string_view::npos)
            match = list;
    }
    return match;
}
