function r = scaled_sum(a, b)
  arguments
    a double
    b {must_be_positive}
  end
  r = a + b;
end
