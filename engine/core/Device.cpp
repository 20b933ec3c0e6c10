/*
 * Counts every vibration request, whether a rumble or the log takes it.
 */
#include "engine/core/Device.hpp"

#include "engine/core/Log.hpp"

namespace throng {

void Device::vibrate() {
    ++vibrations_;
    if (rumble_) {
        rumble_();
    } else {
        log_->write("vibrate");
    }
}

} // namespace throng
