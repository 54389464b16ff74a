function attr_twice(x)
  arguments (Input, Input)
    x
  end
end
