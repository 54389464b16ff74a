function attr_negated(x)
  arguments (~Input)
    x
  end
end
