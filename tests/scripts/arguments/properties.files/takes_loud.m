function r = takes_loud(x)
  arguments
    x Loud
  end
  r = x.V;
end
