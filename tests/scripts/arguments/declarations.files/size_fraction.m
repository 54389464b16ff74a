function size_fraction(x)
  arguments
    x (2.5, 1)
  end
end
