help besselh
help besseli
help besselj
help besseljzero
help besselk
help bessely
help beta
show(double(isequal(builtin::besselj(0,1), besselj(0,1))))
