function r = loud(x)
  r = x + 1
end
