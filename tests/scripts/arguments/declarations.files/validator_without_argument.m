function validator_without_argument(x)
  arguments
    x {must_be_below(3, 4)}
  end
end
