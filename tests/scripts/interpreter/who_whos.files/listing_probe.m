function listing_probe(p)
  q = 2;
  whos p q
  disp(size(who('M', 'ab')))
end
