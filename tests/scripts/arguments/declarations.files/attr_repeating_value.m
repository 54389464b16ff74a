function attr_repeating_value(x)
  arguments (Repeating = often)
    x
  end
end
