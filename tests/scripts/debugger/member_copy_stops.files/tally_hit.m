function r = tally_hit()
% Counts the times it is asked, never stopping.
  global hits
  hits = hits + 1;
  r = false;
end
