% hyperg_2F1_renorm's argument errors in their order, and the GSL text for every evaluation failure.
fails(@() hyperg_2F1_renorm(1,1,2))
fails(@() hyperg_2F1_renorm(1,1,2,0.5,1))
try, [a, b] = hyperg_2F1_renorm(1,1,2,0.5); disp('no error'), catch e, disp(e), end
fails(@() hyperg_2F1_renorm(true,1,2,'a'))
fails(@() hyperg_2F1_renorm(1,1,2,'a'))
fails(@() hyperg_2F1_renorm(1,int8(1),2,0.5))
fails(@() hyperg_2F1_renorm(1,1,2,1i))
fails(@() hyperg_2F1_renorm([1 2],[1 2 3],2,0.5))
fails(@() hyperg_2F1_renorm(1,1,172,0.5))
fails(@() hyperg_2F1_renorm(1,1,2,1.5))
fails(@() hyperg_2F1_renorm(1,1,-1,1.5))
fails(@() hyperg_2F1_renorm(1,1,2,[0.5 1.5]))
fails(@() hyperg_2F1_renorm(3,-0.5,2,0.9))
