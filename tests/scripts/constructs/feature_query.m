isstruct(feature('locale'))
isstruct(feature('LoC'))
try
  feature('lc')
catch e
  disp(e)
end
try
  feature('locales')
catch e
  disp(e)
end
try
  feature()
catch e
  disp(e)
end
