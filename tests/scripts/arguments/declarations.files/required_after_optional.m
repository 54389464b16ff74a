function required_after_optional(x, y, z)
  arguments
    x
    y = 1
    z
  end
end
