function validator_no_input(x)
  arguments
    x {must_be_positive()}
  end
end
