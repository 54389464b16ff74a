function size_one_entry(x)
  arguments
    x (1)
  end
end
