// caldiff: calendar differences of successive datetimes along one dimension.
#include <zelvara/zv_core/calendar_duration.hpp>

#include "calendar/calendar_difference.hpp"
#include "components.hpp"

namespace zelv::internal {

void builtin_caldiff(dtt_inputs& in, dtt_outputs& out) {
    dtt::check_counts(in, out, 1, 3, 1);
    dtt::component_set components;
    long dim = -1;
    dtt::caldiff_check_inputs(in, components, dim);
    const datetime& t = in[0]->payload<datetime>();
    std::vector<long> dims = t.dim_vec();
    // Without a dimension: the first one whose size is not 1.
    std::size_t k = 0;
    // A negative dim means that none was given.
    if (dim >= 0) {
        k = static_cast<std::size_t>(dim);
    } else {
        while (k < dims.size() && dims[k] == 1) ++k;
        // When all sizes are 1 the first dimension is used, so a scalar gives an empty result.
        if (k == dims.size()) k = 0;
    }
    auto result = new calendar_duration();
    out[0] = std::make_shared<za_obj>(ZA_CALENDAR_DURATION, result);
    // A dimension past the last has size 1 and thus no successive pairs: 2x3 becomes 2x3x0.
    if (k >= dims.size()) {
        dims.push_back(0);
        result->resize(dims);
        return;
    }
    // n elements give n - 1 differences; a size of 0 must not go negative.
    if (dims[k] > 0) --dims[k];
    result->resize(dims);
    // Leaving here means an empty result keeps its default format.
    if (result->is_empty()) return;
    if (!components.empty()) result->set_format(dtt::component_format(components));
    dtt::caldiff_along_dim(t.data().contiguous(), components, static_cast<long>(k), result->data());
}

}  // namespace zelv::internal
