function validator_later_argument(x, y)
  arguments
    x {must_be_below(x, y)}
    y
  end
end
