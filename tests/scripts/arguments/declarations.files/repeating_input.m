function repeating_input(x)
  arguments (Repeating, Input)
    x
  end
end
