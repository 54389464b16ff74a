function validator_expression(x)
  arguments
    x {must_be_below(x, 1 + 2)}
  end
end
