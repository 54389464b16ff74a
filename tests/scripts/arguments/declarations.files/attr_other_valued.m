function attr_other_valued(x)
  arguments (Shape = 1)
    x
  end
end
