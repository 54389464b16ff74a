function r = ordered(lo, hi)
  arguments
    lo (1,1) double
    hi (1,1) double {must_be_above(hi, lo)}
  end
  r = hi - lo;
end
