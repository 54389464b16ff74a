function inputs_reordered(a, b)
  arguments
    b
    a
  end
end
