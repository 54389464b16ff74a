function r = failing_default(a, b)
  arguments
    a
    b = no_such_function_here(a)
  end
  r = b;
end
