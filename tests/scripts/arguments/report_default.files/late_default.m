function r = late_default(a, b)
  arguments
    a
    b = a + missing_offset
  end
  r = b;
end
