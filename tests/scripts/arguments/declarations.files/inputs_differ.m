function inputs_differ(a, b, c)
  arguments
    a
    b
  end
end
