help erf_Q
help Chi
help Ei_3
help lambert_w
help mathieu_aq
help mathieu_sece
help mathieu_McMs
