function attr_valued(x)
  arguments (Input = true)
    x
  end
end
