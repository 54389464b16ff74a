function r = positives(a, b)
  arguments
    a {must_be_positive}
    b (1,1) double {must_be_positive, must_be_below(b, 10)}
  end
  r = a + b;
end
